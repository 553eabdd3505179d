/* Registers: customers, employees, architects, suppliers, masons, contacts, production staff,
   patrimony, products with their groups, brands, service groups and marketing modalities,
   currency quotes, freight types, and the mail-merge work list. */

CREATE TABLE CLIENTES (
    CLI_NUMERO         INTEGER NOT NULL,
    CLI_TIPO           INTEGER NOT NULL,
    CLI_DATA_CADASTRO  DATE NOT NULL,
    CLI_VENDEDOR       VARCHAR(30),
    CLI_SITUACAO       VARCHAR(10),
    CLI_NOME           VARCHAR(60) NOT NULL,
    CLI_CPF            VARCHAR(20) NOT NULL,
    CLI_RG             VARCHAR(20),
    CLI_DATA_EXP       DATE,
    CLI_COMPLEMENTO    VARCHAR(60),
    CLI_DATA_NASC      DATE,
    CLI_LOCAL_NASC     VARCHAR(30),
    CLI_NACIONALIDADE  VARCHAR(30),
    CLI_ENDERECO       VARCHAR(50),
    CLI_NUM            VARCHAR(10),
    CLI_BAIRRO         VARCHAR(30),
    CLI_CIDADE         VARCHAR(30),
    CLI_CODMUN         VARCHAR(10),
    CLI_UF             VARCHAR(2),
    CLI_CEP            VARCHAR(10),
    CLI_END_COB        VARCHAR(50),
    CLI_BAIRRO_COB     VARCHAR(30),
    CLI_CIDADE_COB     VARCHAR(30),
    CLI_UF_COB         VARCHAR(2),
    CLI_CEP_COB        VARCHAR(10),
    CLI_TELEFONE       VARCHAR(30),
    CLI_FAX            VARCHAR(15),
    CLI_CELULAR        VARCHAR(15),
    CLI_CONTATO        VARCHAR(40),
    CLI_EMAIL          VARCHAR(40),
    CLI_SITE           VARCHAR(40),
    CLI_REFERENCIA     VARCHAR(100),
    CONTATO1           VARCHAR(60),
    C1_CARGO           VARCHAR(30),
    C1_CIVIL           VARCHAR(15),
    C1_NASC            DATE,
    C1_FONE            VARCHAR(20),
    C1_CEL             VARCHAR(20),
    C1_NEXTEL          VARCHAR(20),
    C1_EMAIL           VARCHAR(60),
    C1_HOB             VARCHAR(60),
    CONTATO2           VARCHAR(60),
    C2_CARGO           VARCHAR(30),
    C2_CIVIL           VARCHAR(15),
    C2_NASC            DATE,
    C2_FONE            VARCHAR(20),
    C2_CEL             VARCHAR(20),
    C2_NEXTEL          VARCHAR(20),
    C2_EMAIL           VARCHAR(60),
    C2_HOB             VARCHAR(60),
    CONTATO3           VARCHAR(60),
    C3_CARGO           VARCHAR(30),
    C3_CIVIL           VARCHAR(15),
    C3_NASC            DATE,
    C3_FONE            VARCHAR(20),
    C3_CEL             VARCHAR(20),
    C3_NEXTEL          VARCHAR(20),
    C3_EMAIL           VARCHAR(60),
    C3_HOB             VARCHAR(60),
    CONTATO4           VARCHAR(60),
    C4_CARGO           VARCHAR(30),
    C4_CIVIL           VARCHAR(15),
    C4_NASC            DATE,
    C4_FONE            VARCHAR(20),
    C4_CEL             VARCHAR(20),
    C4_NEXTEL          VARCHAR(20),
    C4_EMAIL           VARCHAR(60),
    C4_HOB             VARCHAR(60),
    CONTATO5           VARCHAR(60),
    C5_CARGO           VARCHAR(30),
    C5_CIVIL           VARCHAR(15),
    C5_NASC            DATE,
    C5_FONE            VARCHAR(20),
    C5_CEL             VARCHAR(20),
    C5_NEXTEL          VARCHAR(20),
    C5_EMAIL           VARCHAR(60),
    C5_HOB             VARCHAR(60),
    SEXO               VARCHAR(10),
    CIVIL              VARCHAR(15),
    DEPENDENTES        VARCHAR(2),
    PAI                VARCHAR(50),
    MAE                VARCHAR(50),
    T_RESID            VARCHAR(15),
    TP_RESID           VARCHAR(10),
    EMPRESA            VARCHAR(50),
    CNPJ_EMP           VARCHAR(20),
    ENDER_EMP          VARCHAR(50),
    BAIRRO_EMP         VARCHAR(30),
    CIDADE_EMP         VARCHAR(30),
    CEP_EMP            VARCHAR(10),
    ESTADO_EMP         VARCHAR(2),
    TELEFONE_EMP       VARCHAR(15),
    RAMAL              VARCHAR(5),
    DT_ADM             DATE,
    OCUPACAO           VARCHAR(30),
    RENDA              DOUBLE PRECISION,
    O_RENDAS           DOUBLE PRECISION,
    BANCO              VARCHAR(40),
    AGENCIA            VARCHAR(6),
    CONTA              VARCHAR(10),
    FONE_BCO           VARCHAR(15),
    CLIENTE_DT         VARCHAR(10),
    CONJUGE            VARCHAR(50),
    CPF_CJ             VARCHAR(15),
    RG_CJ              VARCHAR(15),
    EMISSOR_CJ         VARCHAR(10),
    DT_NASC_CJ         DATE,
    EMPRESA_CJ         VARCHAR(30),
    TELEFONE_CJ        VARCHAR(15),
    RAMAL_CJ           VARCHAR(5),
    OCUPACAO_CJ        VARCHAR(30),
    RENDA_CJ           DOUBLE PRECISION,
    O_RENDA_CJ         DOUBLE PRECISION,
    NOME_REF           VARCHAR(50),
    TELEFO_REF         VARCHAR(15),
    CONTATO            VARCHAR(50),
    PERFIL             VARCHAR(1),
    T_ESP              VARCHAR(1),         -- 'X' = special customer, left out of the receivables report
    CONSTRAINT PK_CLIENTES PRIMARY KEY (CLI_NUMERO)
);
-- The register warns of a second customer with the same registry number.
CREATE INDEX CLIENTES_CLI_CPF ON CLIENTES (CLI_CPF);
-- Searches match the name anywhere and list by name: the name's index gives the list's order
-- without a sort, the upper-cased name's index serves searches by the name's beginning, and the
-- descending key index gives the register the record before another and the last one.
CREATE INDEX CLIENTES_CLI_NOME ON CLIENTES (CLI_NOME);
CREATE INDEX CLIENTES_CLI_NOME_UPPER ON CLIENTES COMPUTED BY (UPPER(CLI_NOME));
CREATE DESCENDING INDEX CLIENTES_CLI_NUMERO_DESC ON CLIENTES (CLI_NUMERO);

CREATE TABLE FUNCIONARIOS (
    CODIGO                INTEGER NOT NULL,
    DTADM                 DATE NOT NULL,
    DTDEM                 DATE,
    NOME                  VARCHAR(30),
    FUNCAO                VARCHAR(30),
    SETOR                 VARCHAR(15),
    TIPO                  VARCHAR(1),
    SALARIO               DOUBLE PRECISION,
    COMISSAO              DOUBLE PRECISION,
    ENDERECO              VARCHAR(50),
    BAIRRO                VARCHAR(30),
    CIDADE                VARCHAR(30),
    CEP                   VARCHAR(10),
    UF                    VARCHAR(2),
    DTNASC                DATE,
    TELEFONE              VARCHAR(12),
    CELULAR               VARCHAR(12),
    EMAIL                 VARCHAR(40),
    EST_CIVIL             VARCHAR(15),
    CONJUGE               VARCHAR(50),
    N_DEPEND              INTEGER,
    FILHOS                BLOB SUB_TYPE TEXT,
    PAI                   VARCHAR(50),
    MAE                   VARCHAR(50),
    GR_ESC                VARCHAR(20),
    CPF                   VARCHAR(14),
    RG                    VARCHAR(15),
    DT_RG                 DATE,
    CART_TRAB             VARCHAR(25),
    TIT_ELEITOR           VARCHAR(15),
    PIS                   VARCHAR(20),
    RESERVISTA            VARCHAR(15),
    EMPRESA_ULT_EMPREGO   VARCHAR(40),
    TELEFONE_ULT_EMPREGO  VARCHAR(12),
    PROPRIETARIO          VARCHAR(40),
    DATA_ADM_ULT_EMPREGO  DATE,
    DATA_DEM_ULT_EMPREGO  DATE,
    DT_AFASTAMENTO        DATE,
    DT_PREVRETORNO        DATE,
    MOTIVO                VARCHAR(100),
    VALE_TRANSP           VARCHAR(50),
    BANCO                 VARCHAR(30),
    AGENCIA               VARCHAR(10),
    CONTA                 VARCHAR(15),
    ULTIMO_EXAME          DATE,
    PROXIMO_EXAME         DATE,
    END_EMP               VARCHAR(60),
    BAIRRO_EMP            VARCHAR(30),
    CEP_EMP               VARCHAR(10),
    TELE_EMP              VARCHAR(30),
    CIDADE_EMP            VARCHAR(30),
    HABILITACAO           VARCHAR(15),
    OBS                   BLOB SUB_TYPE TEXT,
    APELIDO               VARCHAR(30),
    HS_ENT1               VARCHAR(6),
    HS_SAI1               VARCHAR(6),
    HS_ENT2               VARCHAR(6),
    HS_SAI2               VARCHAR(6),
    CELU_EMP              VARCHAR(12),
    CONSTRAINT PK_FUNCIONARIOS PRIMARY KEY (CODIGO)
);
-- Name searches and lists by name (as the customers').
CREATE INDEX FUNCIONARIOS_NOME ON FUNCIONARIOS (NOME);
CREATE INDEX FUNCIONARIOS_NOME_UPPER ON FUNCIONARIOS COMPUTED BY (UPPER(NOME));

CREATE TABLE ARQUITETO (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(40) NOT NULL,
    ENDERECO    VARCHAR(45),
    BAIRRO      VARCHAR(30),
    CIDADE      VARCHAR(30),
    UF          VARCHAR(2),
    CEP         VARCHAR(10),
    TELEFONE    VARCHAR(32),
    CELULAR     VARCHAR(32),
    EMAIL       VARCHAR(40),
    BANCO       VARCHAR(20),
    AGENCIA     VARCHAR(8),
    CONTA       VARCHAR(10),
    FAVORECIDO  VARCHAR(60),
    CPF         VARCHAR(20),
    DTNAS       DATE,                   -- type not given: date of birth
    TIPO        VARCHAR(1),
    IE          VARCHAR(1),
    CONSTRAINT PK_ARQUITETO PRIMARY KEY (CODIGO)
);
-- Name searches and lists by name (as the customers').
CREATE INDEX ARQUITETO_DESCRICAO ON ARQUITETO (DESCRICAO);
CREATE INDEX ARQUITETO_DESCRICAO_UPPER ON ARQUITETO COMPUTED BY (UPPER(DESCRICAO));

CREATE TABLE GRUPOS (
    CODIGO     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(40) NOT NULL,
    CONSTRAINT PK_GRUPOS PRIMARY KEY (CODIGO)
);

CREATE TABLE SERVICO (
    CODIGO     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(40) NOT NULL,
    OP         VARCHAR(1),
    UM         VARCHAR(3),
    INDICE     DOUBLE PRECISION,
    CONSTRAINT PK_SERVICO PRIMARY KEY (CODIGO)
);

CREATE TABLE AMBIENTES (
    CODIGO     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(40) NOT NULL,
    CONSTRAINT PK_AMBIENTES PRIMARY KEY (CODIGO)
);

CREATE TABLE MARCAS (
    CODIGO     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(40) NOT NULL,
    CONSTRAINT PK_MARCAS PRIMARY KEY (CODIGO)
);

CREATE TABLE FORNECEDORES (
    CODIGO         INTEGER NOT NULL,
    TIPO           VARCHAR(1),
    DTCAD          DATE,
    INSCRICAO      VARCHAR(20),
    CGC            VARCHAR(20),
    RAZAO          VARCHAR(50) NOT NULL,
    FANTAZIA       VARCHAR(50),
    ENDERECO       VARCHAR(50),
    BAIRRO         VARCHAR(30),
    CIDADE         VARCHAR(30),
    UF             VARCHAR(2),
    CEP            VARCHAR(10),
    TELEFONE       VARCHAR(30),
    FAX            VARCHAR(15),
    CONTATO        VARCHAR(40),
    EMAIL          VARCHAR(40),
    SITE           VARCHAR(40),
    OBS            VARCHAR(50),
    FORNASCIMENTO  DATE,
    FORPIX         VARCHAR(200),
    BANCO          VARCHAR(30),
    AGENCIA        VARCHAR(10),
    CONTA          VARCHAR(15),
    FAVORECIDO     VARCHAR(60),
    -- DP1..EM5 types not given: five contact persons (department, contact, phone, mobile, e-mail),
    -- carried unchanged; texts as wide as the supplier's own contact columns.
    DP1            VARCHAR(40),
    DP2            VARCHAR(40),
    DP3            VARCHAR(40),
    DP4            VARCHAR(40),
    DP5            VARCHAR(40),
    CT1            VARCHAR(40),
    CT2            VARCHAR(40),
    CT3            VARCHAR(40),
    CT4            VARCHAR(40),
    CT5            VARCHAR(40),
    FN1            VARCHAR(30),
    FN2            VARCHAR(30),
    FN3            VARCHAR(30),
    FN4            VARCHAR(30),
    FN5            VARCHAR(30),
    CL1            VARCHAR(30),
    CL2            VARCHAR(30),
    CL3            VARCHAR(30),
    CL4            VARCHAR(30),
    CL5            VARCHAR(30),
    EM1            VARCHAR(40),
    EM2            VARCHAR(40),
    EM3            VARCHAR(40),
    EM4            VARCHAR(40),
    EM5            VARCHAR(40),
    CODEMP         INTEGER,                -- type not given: a company code, as elsewhere
    CONSTRAINT PK_FORNECEDORES PRIMARY KEY (CODIGO)
);
-- Name searches and lists by legal name (as the customers').
CREATE INDEX FORNECEDORES_RAZAO ON FORNECEDORES (RAZAO);
CREATE INDEX FORNECEDORES_RAZAO_UPPER ON FORNECEDORES COMPUTED BY (UPPER(RAZAO));

CREATE TABLE PEDREIRO (
    CODIGO    INTEGER NOT NULL,
    DTLAN     DATE,
    NOME      VARCHAR(50),
    FUNCAO    VARCHAR(25),
    ENDERECO  VARCHAR(60),
    CIDADE    VARCHAR(30),
    UF        VARCHAR(2),
    TELEFONE  VARCHAR(25),
    DTNAS     DATE,
    CONSTRAINT PK_PEDREIRO PRIMARY KEY (CODIGO)
);

CREATE TABLE PATRIMONIO (
    CODIGO           INTEGER NOT NULL,
    DESCRICAO        VARCHAR(40) NOT NULL,
    DATA             DATE NOT NULL,
    VALOR_AQUISICAO  DOUBLE PRECISION,
    VALOR_ATUAL      DOUBLE PRECISION,
    NUMERO_NF        VARCHAR(20),
    CONSTRAINT PK_PATRIMONIO PRIMARY KEY (CODIGO)
);

CREATE TABLE CONTATOS (
    CODIGO    INTEGER NOT NULL,
    NOME      VARCHAR(50),
    ENDERECO  VARCHAR(60),
    CIDADE    VARCHAR(30),
    UF        VARCHAR(2),
    BAIRRO    VARCHAR(30),
    CEP       VARCHAR(10),
    TELEFONE  VARCHAR(35),
    CELULAR   VARCHAR(30),
    EMAIL     VARCHAR(40),
    CONTATO   VARCHAR(50),
    CONSTRAINT PK_CONTATOS PRIMARY KEY (CODIGO)
);

CREATE TABLE COMPRODU (
    CODIGO    INTEGER NOT NULL,
    NOME      VARCHAR(50),
    FUNCAO    VARCHAR(30),
    ENDERECO  VARCHAR(50),
    BAIRRO    VARCHAR(40),
    CIDADE    VARCHAR(40),
    UF        VARCHAR(2),
    TELEFONE  VARCHAR(20),
    CELULAR   VARCHAR(20),
    CONSTRAINT PK_COMPRODU PRIMARY KEY (CODIGO)
);

CREATE TABLE PRODUTOS (
    CODIGO           INTEGER NOT NULL,
    DTCAD            DATE,
    GRUPO            VARCHAR(30),
    C_FABRICANTE     VARCHAR(15),
    DESCRICAO        VARCHAR(60),
    MARCA            VARCHAR(30),
    UN               VARCHAR(5),
    SALDO_M2         NUMERIC(9,2),
    SALDO_MINIMO     NUMERIC(9,2),
    FORNECEDOR       VARCHAR(50),
    UNM2             DOUBLE PRECISION,
    PESO             DOUBLE PRECISION,
    CUSTO            DOUBLE PRECISION,
    FRETE            DOUBLE PRECISION,
    PERDA            DOUBLE PRECISION,
    ICMS_D           DOUBLE PRECISION,
    GANHO            DOUBLE PRECISION,
    COMISSAO1        NUMERIC(9,2),
    AD_DESCONTO      DOUBLE PRECISION,
    VL_VENDA         DOUBLE PRECISION,
    IPI              DOUBLE PRECISION,
    GANHO_LIQ        DOUBLE PRECISION,
    LINHA            VARCHAR(1),
    ORIGEM           VARCHAR(1),
    LOCAL_ESTOQUE    VARCHAR(30),
    POLIMENTO        DOUBLE PRECISION,
    CUSTO_FIXO       DOUBLE PRECISION,
    CUSTO_PRODUCAO   DOUBLE PRECISION,
    CUSTO_INSUMOS    DOUBLE PRECISION,
    EAN              VARCHAR(20),
    NCM              VARCHAR(10),
    GRUPO_FOR        VARCHAR(30),          -- type not given: a group name, as GRUPO
    SALDO            DOUBLE PRECISION,     -- type not given: a stock quantity
    SALDO_CONTABIL   DOUBLE PRECISION,     -- type not given: a stock quantity
    COMISSAO         DOUBLE PRECISION,     -- type not given: a percentage
    ICMS_C           DOUBLE PRECISION,     -- type not given: a tax percentage
    OUTROS           DOUBLE PRECISION,     -- type not given: an amount
    DIF_PRECO        DOUBLE PRECISION,     -- type not given: an amount
    VL_PRAZO         DOUBLE PRECISION,     -- type not given: a price
    LINHA_PRODUCAO   VARCHAR(30),          -- type not given: a text
    APLICACAO        VARCHAR(100),         -- type not given: a text
    OBS              BLOB SUB_TYPE TEXT,   -- type not given: free notes
    IMAGEM           BLOB SUB_TYPE 0,      -- the picture file's bytes
    DESCONTO         DOUBLE PRECISION,
    DESCONTO_MEDIO   DOUBLE PRECISION,     -- type not given: a percentage
    RESTEC           VARCHAR(100),         -- type not given: a text
    CODIGO_PC        VARCHAR(10),
    DESCRI_PC        VARCHAR(60),
    QTDE_ENTRADA     DOUBLE PRECISION,
    CFOP             VARCHAR(10),          -- type not given: a fiscal code, as ENTRADA.CFOP
    EANTRIB          VARCHAR(20),          -- type not given: a bar code, as EAN
    ICMS_ORIG        VARCHAR(5),           -- ICMS_ORIG..COFINS_CST types not given: short tax codes
    ICMS_CST         VARCHAR(5),
    ICMS_MODBC       VARCHAR(5),
    PIS_CST          VARCHAR(5),
    COFINS_CST       VARCHAR(5),
    PICMS            DOUBLE PRECISION,     -- PICMS..PCOFINSST types not given: tax percentages
    PPIS             DOUBLE PRECISION,
    PCOFINS          DOUBLE PRECISION,
    PPISST           DOUBLE PRECISION,
    PCOFINSST        DOUBLE PRECISION,
    PREV15           DOUBLE PRECISION,
    PREV30           DOUBLE PRECISION,
    PREV60           DOUBLE PRECISION,
    PREV90           DOUBLE PRECISION,
    SALPREV          DOUBLE PRECISION,
    PR_VENDA1        DOUBLE PRECISION,     -- PR_VENDA1..4 types not given: prices
    PR_VENDA2        DOUBLE PRECISION,
    PR_VENDA3        DOUBLE PRECISION,
    PR_VENDA4        DOUBLE PRECISION,
    CONSTRAINT PK_PRODUTOS PRIMARY KEY (CODIGO)
);
-- Description searches and lists by description, of every kind or of one kind (LINHA).
CREATE INDEX PRODUTOS_DESCRICAO ON PRODUTOS (DESCRICAO);
CREATE INDEX PRODUTOS_DESCRICAO_UPPER ON PRODUTOS COMPUTED BY (UPPER(DESCRICAO));
CREATE INDEX PRODUTOS_LINHA_DESCRICAO ON PRODUTOS (LINHA, DESCRICAO);

CREATE TABLE DOLAR (
    CODIGO   INTEGER NOT NULL,
    DATA     DATE,
    VALOR    DOUBLE PRECISION,
    CONFERE  VARCHAR(1),
    CONSTRAINT PK_DOLAR PRIMARY KEY (CODIGO)
);

CREATE TABLE EURO (
    CODIGO   INTEGER NOT NULL,
    DATA     DATE,
    VALOR    DOUBLE PRECISION,
    CONFERE  VARCHAR(1),
    CONSTRAINT PK_EURO PRIMARY KEY (CODIGO)
);

CREATE TABLE FRETE (
    CODIGO     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(20),
    CONSTRAINT PK_FRETE PRIMARY KEY (CODIGO)
);

-- One user's mail-merge list; the payables report reuses the rows for its headings.
CREATE TABLE X_CARTA (
    COD      INTEGER NOT NULL,
    CODCLI   VARCHAR(7),
    NOME     VARCHAR(40),
    ENDER    VARCHAR(40),
    BAIRRO   VARCHAR(30),
    CIDADE   VARCHAR(30),
    ESTADO   VARCHAR(2),
    CEP      VARCHAR(10),
    TIPO     VARCHAR(2),
    EMAIL    VARCHAR(40),
    FONE     VARCHAR(12),
    CELULAR  VARCHAR(12),
    IE       VARCHAR(2),
    DTNAS    DATE,
    VALOR    DOUBLE PRECISION,
    USUARIO  INTEGER,
    CONSTRAINT PK_X_CARTA PRIMARY KEY (COD)
);
CREATE INDEX X_CARTA_USUARIO ON X_CARTA (USUARIO);
-- Chosen by name by the payables report: code order, and description order.
CREATE INDEX X_CARTA_IDX1 ON X_CARTA (CODCLI);
CREATE INDEX X_CARTA_IDX3 ON X_CARTA (NOME);

CREATE GENERATOR GEN_CLIENTES_ID;
CREATE GENERATOR GEN_FUNCIONARIOS_ID;
CREATE GENERATOR GEN_ARQUITETO_ID;
CREATE GENERATOR GEN_GRUPOS_ID;
CREATE GENERATOR GEN_SERVICO_ID;
CREATE GENERATOR GEN_AMBIENTES_ID;
CREATE GENERATOR GEN_MARCAS_ID;
CREATE GENERATOR GEN_FORNECEDORES_ID;
CREATE GENERATOR GEN_PATRIMONIO_ID;
CREATE GENERATOR GEN_CONTATOS_ID;
CREATE GENERATOR GEN_COMPRODU_ID;
CREATE GENERATOR GEN_PRODUTOS_ID;
CREATE GENERATOR GEN_DOLAR_ID;
CREATE GENERATOR GEN_EURO_ID;
CREATE GENERATOR GEN_X_CARTA_ID;
